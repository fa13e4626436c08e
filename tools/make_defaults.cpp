// Writes the shipped defaults file: the settings of a fresh model with the general-region
// load cases and combinations.
#include <cstdio>
#include <string>

#include "model/DocumentFile.h"
#include "model/KelControl.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_defaults OUTFILE\n");
        return 2;
    }
    CKelControl model;
    model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    if (!kel::SaveDefaultsFile(argv[1], model)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
