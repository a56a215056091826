// Texts the user reads that the Qt-free layers hold: each stays the plain UTF-8 Chinese text it
// is, marked so that the translation tools find it. TRIQ_TR_NOOP("Command", "新建") is "新建";
// a front end shows it as QCoreApplication::translate("Command", text), the web page as the
// same entry of its table. lupdate learns the name through
// -tr-function-alias QT_TRANSLATE_NOOP+=TRIQ_TR_NOOP (i18n/lupdate.cmake).
#pragma once

#include <initializer_list>
#include <string>

#define TRIQ_TR_NOOP(context, text) text

// A front end's translation of a marked text; where none is given the text stays as it is.
using TextTranslator = std::string (*)(const char* context, const char* text);

inline std::string TranslatedText(TextTranslator translate, const char* context, const char* text) {
    return translate ? translate(context, text) : std::string(text);
}

// `text` with "%1", "%2" ... replaced by the values in their order, as QString::arg does.
inline std::string FilledText(std::string text, std::initializer_list<std::string> values) {
    int n = 1;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(n++);
        if (const size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}
