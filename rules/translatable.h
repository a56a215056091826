// Texts the user reads that the Qt-free layers hold: each stays the plain UTF-8 Chinese text it
// is, marked so that the translation tools find it. TRIQ_TR_NOOP("Command", "新建") is "新建";
// a front end shows it as QCoreApplication::translate("Command", text), the web page as the
// same entry of its table. lupdate learns the name through
// -tr-function-alias QT_TRANSLATE_NOOP+=TRIQ_TR_NOOP (i18n/CMakeLists.txt).
#pragma once

#define TRIQ_TR_NOOP(context, text) text
