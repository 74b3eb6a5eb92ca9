#include "core/LRRegex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

char LRregexerror[LR_REGEX_ERROR_SIZE] = "";

namespace {

// The library's message for an error code, cut to fit the buffer; when
// offset is not null, followed by " at offset N".
void recordError(int code, const PCRE2_SIZE *offset)
{
    PCRE2_UCHAR message[256];
    message[0] = 0;
    if (pcre2_get_error_message(code, message, sizeof message) < 0 && message[0] == 0)
        std::snprintf(reinterpret_cast<char *>(message), sizeof message, "error %d", code);
    char full[320];
    int n = offset != nullptr ? std::snprintf(full, sizeof full, "%s at offset %zu",
                                              reinterpret_cast<const char *>(message), size_t(*offset))
                              : std::snprintf(full, sizeof full, "%s", reinterpret_cast<const char *>(message));
    size_t length = n < 0 ? 0 : std::min(size_t(n), sizeof full - 1);
    length = std::min(length, sizeof LRregexerror - 1);
    std::memcpy(LRregexerror, full, length);
    LRregexerror[length] = 0;
}

void clearMatches(LRRegex &regex)
{
    for (LRSubMatch &m : regex.matches)
        m = LRSubMatch();
}

} // namespace

LRRegex *regexCompile(const char *pattern)
{
    if (pattern == nullptr)
        pattern = "";
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0,
                                         &code, &offset, nullptr);
    if (compiled == nullptr) {
        recordError(code, &offset);
        return nullptr;
    }
    // Compiled to machine code where the library can; a pattern it cannot
    // compile so is still matched by the interpreter.
    bool jit = pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE) == 0;
    pcre2_match_data *data = pcre2_match_data_create(LR_REGEX_MATCHES, nullptr);
    if (data == nullptr) {
        pcre2_code_free(compiled);
        recordError(PCRE2_ERROR_NOMEMORY, nullptr);
        return nullptr;
    }
    LRRegex *regex = new LRRegex;
    regex->code = compiled;
    regex->matchData = data;
    regex->jit = jit;
    return regex;
}

int regexMatch(LRRegex *regex, const char *subject, uint32_t length)
{
    if (regex == nullptr)
        return 0;
    clearMatches(*regex);
    if (subject == nullptr)
        subject = "";
    PCRE2_SPTR bytes = reinterpret_cast<PCRE2_SPTR>(subject);
    int rc = pcre2_match(regex->code, bytes, length, 0, 0, regex->matchData, nullptr);
    // The machine code's own failures (its stack, its limits) are not
    // answers: the interpreter then matches as it would without it.
    if (regex->jit && rc < 0 && rc != PCRE2_ERROR_NOMATCH)
        rc = pcre2_match(regex->code, bytes, length, 0, PCRE2_NO_JIT, regex->matchData, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH)
        return 0;
    if (rc < 0) {
        recordError(rc, nullptr);
        return 0;
    }
    // rc is one more than the highest group set, or 0 when there were more
    // groups than records: then every record is filled.
    uint32_t filled = rc == 0 ? LR_REGEX_MATCHES : uint32_t(rc);
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(regex->matchData);
    for (uint32_t i = 0; i < filled && i < LR_REGEX_MATCHES; i++) {
        if (ovector[2 * i] == PCRE2_UNSET)
            continue;
        regex->matches[i].start = int32_t(ovector[2 * i]);
        regex->matches[i].end = int32_t(ovector[2 * i + 1]);
    }
    return 1;
}

const char *regexErrorText()
{
    return LRregexerror;
}

void regexFree(LRRegex *regex)
{
    if (regex == nullptr)
        return;
    pcre2_match_data_free(regex->matchData);
    pcre2_code_free(regex->code);
    delete regex;
}
