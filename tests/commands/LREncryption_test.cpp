// Compiling the encryption commands: the error of each bad form.
#include "commands/LREncryption.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CompileErrors.h"

namespace {

// Whether the errors hold a line of that code.
bool hasCode(const std::string &errors, const std::string &code)
{
    // The line feed put before both texts lets the first line match too, and with the comma it
    // forces a whole code at a line's start: "46" is not found in "460,12".
    return ("\n" + errors).find("\n" + code + ",") != std::string::npos;
}

struct ParseCase {
    const char *body;
    const char *code; // "" when it compiles
};

TEST(LREncryption, ParseErrors)
{
    // A bare expression after "with" takes a salt as a password does, while "with key" takes an iv
    // but refuses a salt with 469. The rsa forms share 461 for a missing "with", a missing key and
    // a missing password.
    const ParseCase cases[] = {
        {"encrypt x using \"bf\" with \"pw\"", ""},
        {"decrypt x using c with password p and salt s and iv v at 128 bit", ""},
        {"encrypt x using c with key k and iv v", ""},
        {"encrypt x using c with p and salt s at 64 bit", ""},
        {"encrypt x using c WITH KEY k AT 64 BIT", ""},
        {"encrypt x with p", "460"},
        {"encrypt x using c", "461"},
        {"encrypt x using c with p at 128", "462"},
        {"encrypt x using c with p at 128 bits", "462"},
        {"encrypt x using c with p at 128 salt", ""}, // any option word stands for "bit"
        {"encrypt (x using c with p", "463"},
        {"encrypt x using (c with p", "464"},
        {"encrypt x using c with", "465"},
        {"encrypt x using c with p and salt", "466"},
        {"encrypt x using c with p and iv", "467"},
        {"encrypt x using c with p at", "468"},
        {"encrypt x using c with key k and salt s", "469"},
        {"encrypt x using c with p and salt s and v", "469"},
        {"encrypt x using c with p and v", "469"},
        {"rsaencrypt x with publickey k", ""},
        {"rsadecrypt x with k and password p", ""},
        {"rsaverify x with cert c", ""},
        {"rsasign (x with k", "459"},
        {"rsasign x", "461"},
        {"rsasign x with", "461"},
        {"rsasign x with k and password", "461"},
    };
    // A failing form passes when its code is among the errors, whatever else is reported beside
    // it; a form that compiles must leave no error text at all.
    for (const ParseCase &c : cases) {
        std::string errors = compileErrors(c.body);
        if (c.code[0] == '\0')
            EXPECT_EQ(errors, "") << c.body;
        else
            EXPECT_TRUE(hasCode(errors, c.code)) << c.body << " gave " << errors;
    }
}

} // namespace
