// Driving the main frame's graphical view as the user does, for the offscreen tests: the
// frame shown at a fixed size, mouse events sent to the viewport as the platform sends them
// (a move without a button is not something QTest can send).
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace kel::test {

inline void ShowFrame(QWidget* frame) {
    frame->showNormal();
    frame->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QApplication::processEvents();
}

// A press, release, double click or move (without a button) at a viewport point.
inline void SendMouse(QWidget* viewport, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::NoButton) {
    const bool move = type == QEvent::MouseMove;
    const Qt::MouseButtons held = move || type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                            : Qt::MouseButtons(button);
    QMouseEvent e(type, at, viewport->mapToGlobal(at), move ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
}

}  // namespace kel::test
