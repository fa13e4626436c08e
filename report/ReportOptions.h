// What the text report holds; the document owns these settings and passes them in.
#pragma once

struct CReportOptions {
    int m_bPrintTitle = 1;   // header block
    int m_bPrintDisp = 1;    // joint displacements
    int m_bPrintReact = 1;   // support reactions
    int m_bPrintStress = 1;  // member forces
    int m_bPrintComb = 1;    // combination results besides the load cases
    int m_bPrintCheck = 1;   // section checks and the tables after them
    int m_bPrintInput = 1;   // input data
    int m_bInputFirst = 0;   // 1: input data before the results
};
