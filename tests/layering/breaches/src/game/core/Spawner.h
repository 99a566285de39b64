/*
 * Declares a spawner with a static Instance accessor, including nothing.
 */
#pragma once

class Spawner {
public:
    static Spawner* Instance();
};
