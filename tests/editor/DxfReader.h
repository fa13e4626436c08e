// What an independent DXF reader (ezdxf, through tests/data/dxf/read_dxf.py and the system's
// python3) finds in a file: the layers, the entities counted by type, layer and line type, the
// texts and the audit's error count.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kel::test {

struct DxfReading {
    int status = -1;            // 0 read, 2 refused by the reader, else it could not run
    std::string firstLine;      // the reader's first line (its error when refused)
    std::vector<std::string> layers;         // "name colour linetype"
    std::map<std::string, int> entities;     // "TYPE layer linetype-or-dash" -> count
    std::vector<std::string> texts;          // "layer text" (UTF-8)
    std::string audit;                       // errors found by the reader's audit
};

inline bool DxfReaderAvailable() {
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

inline DxfReading ReadDxf(const std::string& dxfPath) {
    const std::string script = std::string(KEL_TEST_DATA) + "/dxf/read_dxf.py";
    const std::string command = "/usr/bin/python3 '" + script + "' '" + dxfPath + "' 2>&1";
    DxfReading out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (out.firstLine.empty()) out.firstLine = line;
        const std::size_t blank = line.find(' ');
        const std::string kind = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (kind == "LAYER") out.layers.push_back(rest);
        else if (kind == "ENTITY") ++out.entities[rest];
        else if (kind == "TEXT") out.texts.push_back(rest);
        else if (kind == "AUDIT") out.audit = rest;
    }
    return out;
}

// The 16 layers as the writer always lists them.
inline std::vector<std::string> AllDxfLayers() {
    std::vector<std::string> layers;
    for (int i = 1; i <= 16; ++i) layers.push_back("Layer_" + std::to_string(i) + " 1 CONTINUOUS");
    return layers;
}

}  // namespace kel::test
