// Printed output in the Qt tests: the shared printer aimed at a PDF file, and poppler's tools
// to count its pages and render them.
#pragma once

#include <QDebug>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/qt/Printer.h"

namespace kel::test {

// Runs a poppler tool; its standard output, or empty (with a warning) when it failed.
inline QByteArray RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << program << args << p.readAllStandardError();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

inline int PdfPageCount(const QString& pdf) {
    for (const QByteArray& line : RunTool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// One page rendered at dpi (25.4 gives one pixel per millimetre); null when it failed.
inline QImage RenderPdfPage(const QString& pdf, int page, double dpi) {
    const QString base = pdf + QStringLiteral(".render");
    RunTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f",
                         QString::number(page), "-l", QString::number(page), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// Opaque pixels darker than the threshold (grey level 0 to 255).
inline int DarkPixels(const QImage& img, int threshold = 160) {
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            QRgb p = img.pixel(x, y);
            dark += qAlpha(p) > 128 && qGray(p) < threshold;
        }
    }
    return dark;
}

// The shared printer, writing A4 portrait pages without margins into the file.
inline QPrinter& UsePdfPrinter(const QString& file) {
    QPrinter& p = SharedPrinter();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(file);
    p.setPageSize(QPageSize(QPageSize::A4));
    p.setPageOrientation(QPageLayout::Portrait);
    p.setFullPage(true);
    return p;
}

}  // namespace kel::test
