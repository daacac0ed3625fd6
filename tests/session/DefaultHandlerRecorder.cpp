#include "DefaultHandlerRecorder.h"

#include <QDesktopServices>

namespace wbtest {

DefaultHandlerRecorder::DefaultHandlerRecorder() { QDesktopServices::setUrlHandler("file", this, "open"); }

DefaultHandlerRecorder::~DefaultHandlerRecorder() { QDesktopServices::unsetUrlHandler("file"); }

void DefaultHandlerRecorder::open(const QUrl& url) { opened_.append(url); }

}  // namespace wbtest
