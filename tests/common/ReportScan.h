// Report lines that print a number that is not one.
#pragma once

#include <string>
#include <vector>

#include "report/Report.h"

namespace kel::test {

// Whether the line prints "nan" or "inf" as printf does ("-nan", "inf", "-inf" ...); a word of
// text that merely holds the letters does not count.
inline bool PrintsNotANumber(const std::string& line) {
    for (const char* word : {"nan", "inf"}) {
        for (std::size_t at = line.find(word); at != std::string::npos;
             at = line.find(word, at + 1)) {
            const char before = at == 0 ? ' ' : line[at - 1];
            const char after = at + 3 < line.size() ? line[at + 3] : ' ';
            if ((before == ' ' || before == '-' || before == '+' || before == '/') &&
                (after == ' ' || after == '*' || after == ')'))
                return true;
        }
    }
    return false;
}

inline std::vector<std::string> NotANumberLines(
    const std::vector<std::string>& lines = g_arrReportLines) {
    std::vector<std::string> bad;
    for (const std::string& line : lines)
        if (PrintsNotANumber(line)) bad.push_back(line);
    return bad;
}

}  // namespace kel::test
