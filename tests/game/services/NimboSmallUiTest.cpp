/*
 * Checks three small helpers on literal inputs: signed number text, the version label, and the
 * filter that decides which addresses are opened. Results are compared as exact text, and no state
 * passes from one test to the next.
 */
#include "game/services/NimboMath.h"
#include "game/services/NimboVersionText.h"
#include "platform/browser/Browser.h"

#include <gtest/gtest.h>

// Whole numbers come out without decimals, and zero carries no sign in either method.
TEST(NimboMathTest, SignedNumbersInTheDefaultForm) {
    EXPECT_EQ(Nimbo::NimboMath::GetNumberWithSign(2.5f, ""), "+2.5");
    EXPECT_EQ(Nimbo::NimboMath::GetNumberWithSign(-3.0f, ""), "-3");
    EXPECT_EQ(Nimbo::NimboMath::GetNumberWithSign(0.0f, ""), "0");
    EXPECT_EQ(Nimbo::NimboMath::GetNumberSign(-0.5f), "-");
    EXPECT_EQ(Nimbo::NimboMath::GetNumberSign(4.0f), "+");
    EXPECT_EQ(Nimbo::NimboMath::GetNumberSign(0.0f), "");
}

TEST(NimboVersionTextTest, VersionAndTheRemoteDifficulty) {
    // The difficulty is appended after a space when it is a number such as "1.25"; "hard" and the
    // empty text leave the bare version with no trailing space.
    EXPECT_EQ(Nimbo::NimboVersionText::LabelOf("1.4.2", "1"), "v1.4.2 1");
    EXPECT_EQ(Nimbo::NimboVersionText::LabelOf("1.4.2", "1.25"), "v1.4.2 1.25");
    EXPECT_EQ(Nimbo::NimboVersionText::LabelOf("1.4.2", "hard"), "v1.4.2");
    EXPECT_EQ(Nimbo::NimboVersionText::LabelOf("1.4.2", ""), "v1.4.2");
}

TEST(BrowserTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {{"https://scrapdrive.example.org/privacy", true},
                          {"http://example.org", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://", false},
                          {"https://example.org/a b", false},
                          {"https://example.org/\n--help", false},
                          {"--version", false},
                          {"", false}};
    for (const Case& c : cases) {
        // A new recorder for each row, so the count below belongs to this address alone.
        platform::RecordingBrowser browser;
        EXPECT_EQ(browser.Open(c.address), c.opened) << c.address;
        EXPECT_EQ(browser.opened.size(), c.opened ? 1u : 0u) << c.address;
    }
}
