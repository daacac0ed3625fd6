#include "JavaScriptString.h"

namespace cocoa::desktop {

QString JavaScriptStringLiteral(const QString& text) {
  QString literal = QStringLiteral("\"");
  literal.reserve(text.size() + 2);
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    switch (unit) {
      case u'"': literal += QStringLiteral("\\\""); continue;
      case u'\\': literal += QStringLiteral("\\\\"); continue;
      case u'\n': literal += QStringLiteral("\\n"); continue;
      case u'\r': literal += QStringLiteral("\\r"); continue;
      case u'\t': literal += QStringLiteral("\\t"); continue;
      default: break;
    }
    if (unit >= 0x20 && unit < 0x7F) {
      literal += c;
    } else {
      // UTF-16 code units, surrogates included, as \uXXXX: the script reads back the same text.
      literal += QStringLiteral("\\u%1").arg(unsigned(unit), 4, 16, QLatin1Char('0'));
    }
  }
  literal += QLatin1Char('"');
  return literal;
}

}  // namespace cocoa::desktop
