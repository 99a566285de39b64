#pragma once

namespace app {

class Program {
public:
    static int Main(int argc, char** argv);
};

} // namespace app
