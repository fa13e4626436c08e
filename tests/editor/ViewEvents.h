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

inline void MoveTo(QWidget* viewport, QPoint at) {
    SendMouse(viewport, QEvent::MouseMove, at);
    QApplication::processEvents();
}

inline void ClickAt(QWidget* viewport, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(viewport, QEvent::MouseButtonPress, at, button);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, button);
    QApplication::processEvents();
}

// What the platform sends for a double click: press, release, double click, release.
inline void DoubleClickAt(QWidget* viewport, QPoint at) {
    ClickAt(viewport, at);
    SendMouse(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QApplication::processEvents();
}

// A range rectangle as the user draws it: a double click at one corner, a move to the other
// and the click that closes it there.
inline void DrawBand(QWidget* viewport, QPoint from, QPoint to) {
    DoubleClickAt(viewport, from);
    MoveTo(viewport, to);
    ClickAt(viewport, to);
}

}  // namespace kel::test
