// Program start-up.
#pragma once

#include <QMainWindow>
#include <memory>

namespace kel {

// Qt takes the user's locale for C number conversion; files and reports always use ".".
void InitNumericLocale();

std::unique_ptr<QMainWindow> CreateMainWindow();

}  // namespace kel
