#pragma once
// FormInstances: the single instance of each window, created hidden on first use (its
// Form_Load runs then). Each accessor is defined next to its window class, in that
// window's own .cpp, as `return platform::form<app::X>();`.
#include "platform/form_registry.h"

namespace app {

class Log1;
class about2;
class Func1;
class FUNC2;
class FUNC3;
class frmPort;
class frmTimeset;
class langfrm;
class Describe;
class PrintOpt;
class SaveOpt;
class custom;
class input100mv;
class input10v;
class input420;
class inputbipo100mv;
class inputbipo10mv;

class FormInstances {
public:
    app::Log1 &Log1();
    app::about2 &about2();
    app::Func1 &Func1();
    app::FUNC2 &FUNC2();
    app::FUNC3 &FUNC3();
    app::frmPort &frmPort();
    app::frmTimeset &frmTimeset();
    app::langfrm &langfrm();
    app::Describe &Describe();
    app::PrintOpt &PrintOpt();
    app::SaveOpt &SaveOpt();
    app::custom &custom();
    app::input100mv &input100mv();
    app::input10v &input10v();
    app::input420 &input420();
    app::inputbipo100mv &inputbipo100mv();
    app::inputbipo10mv &inputbipo10mv();
};

FormInstances &forms();

} // namespace app
