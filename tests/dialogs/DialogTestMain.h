// What the dialog test programs share: finding a control by name, and a main that runs the
// tests or, with KEL_SHOW_DIALOG=<class name>, shows that dialog for a screenshot instead.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QtTest>

namespace kel::test {

template <class T>
T* Child(QWidget& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// show(name) returns the program's exit code: 0 OK, 1 cancelled, 2 no such dialog.
template <class Test, class Show>
int RunTestsOrShow(int argc, char** argv, Show show) {
    QApplication app(argc, argv);
    const QByteArray name = qgetenv("KEL_SHOW_DIALOG");
    if (!name.isEmpty()) return show(name);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace kel::test
