#pragma once
// Text placed into a script as a JavaScript string literal. The literal is plain ASCII: quotes,
// backslashes, line breaks (including U+2028 and U+2029) and every non-ASCII character are
// escaped, so no text can end the literal early or change the script around it.
#include <QString>

namespace cocoa::desktop {

QString JavaScriptStringLiteral(const QString& text);  // with its double quotes

}  // namespace cocoa::desktop
