#pragma once

#include "game/services/NimboTime.h"
#include "platform/nettime/NetworkTime.h"

#include <chrono>
#include <string>

// A daytime server that tells the time the test sets, or nothing while it is "down".
struct ScriptedTime : platform::NetworkTime {
    Nimbo::DateTime now = *Nimbo::NimboTime::ParseText("2026-12-24 08:30:00");
    bool down = false;
    int asked = 0;

    platform::DaytimeReply Fetch() override {
        ++asked;
        if (down) return {std::nullopt, "connect timed out"};
        // As a NIST server writes it: a newline, the day number, then yy-MM-dd HH:mm:ss.
        return {"\n61033 " + Nimbo::NimboTime::ToText(now).substr(2) + " 00 0 0 585.3 UTC(NIST) * \n", ""};
    }
    void Advance(std::chrono::seconds by) { now += by; }
};
