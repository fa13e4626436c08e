// A view that counts the document's updates and keeps the last hint.
#pragma once

#include "platform/qt/Document.h"

namespace kel::test {

struct CountingView : kel::ViewBase {
    void OnUpdate(kel::ViewBase*, long hint, void*) override {
        ++updates;
        lastHint = hint;
    }
    int updates = 0;
    long lastHint = -1;
};

}  // namespace kel::test
