// Output against a golden file in tests/data (reports in tests/data/report), byte for byte.
// KEL_UPDATE_GOLDEN=1 rewrites the files from the current output instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Cp932.h"
#include "report/Report.h"

namespace kel::test {

// The report line buffer as the file holds it.
inline std::string JoinedReportLines() {
    std::string s;
    for (std::string_view line : g_arrReportLines) {
        s += line;
        s += '\n';
    }
    return s;
}

inline std::string ReadGoldenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first differing line, for a readable failure.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ha = static_cast<bool>(std::getline(a, la));
        bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "no line differs (line ends?)";
        if (la != lb || ha != hb)
            return "line " + std::to_string(n) + ":\n  got  " + kel::Cp932ToUtf8Lenient(la) +
                   "\n  want " + kel::Cp932ToUtf8Lenient(lb);
    }
}

// Compares got with the named file of tests/data/<folder>, or rewrites it when asked to.
inline void ExpectGoldenFileIn(const char* folder, const char* file, const std::string& got) {
    const std::string path = std::string(KEL_TEST_DATA) + "/" + folder + "/" + file;
    if (const char* update = std::getenv("KEL_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << got;
        GTEST_SKIP() << "rewrote " << path;
    }
    const std::string want = ReadGoldenFile(path);
    ASSERT_FALSE(want.empty()) << path;
    EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

inline void ExpectGoldenFile(const char* file, const std::string& got) {
    ExpectGoldenFileIn("report", file, got);
}

}  // namespace kel::test
