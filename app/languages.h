#pragma once

class QCoreApplication;
class QLocale;
class QString;

namespace app {

// Installs the program's texts and the toolkit's own (the buttons of its boxes and dialogs) in the language of
// the locale, where there is a translation for it; English and the C locale keep the texts as they are written.
// Returns the language installed ("de"), or nothing.
QString installTranslations(QCoreApplication &application, const QLocale &locale);

// The manual in the locale's language where it is translated, else the English one (a resource address).
QString manualAddress(const QLocale &locale);

} // namespace app
