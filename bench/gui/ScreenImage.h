// Redrawing into a 1920 x 1080 screen image through the Qt canvas, once per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/gui/GuiApplication.h"
#include "editor/QtCanvas.h"

namespace kel::bench {

template <class Draw>
void RedrawScreenImage(benchmark::State& state, const CViewTransform& transform, Draw draw) {
    EnsureGuiApplication();
    QtFontMeasurer measurer;
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtCanvas dc(painter, transform, measurer, QtCanvas::Target::screen);
        draw(dc);
    }
}

}  // namespace kel::bench
