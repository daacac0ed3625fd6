#include "MsgBox.h"
#include "QtText.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace fw {
namespace {

MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

}  // namespace

void MsgBox(const String& message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s\n", message.Bytes().c_str());
    return;
  }
  QMessageBox box;
  box.setText(ToQString(message));
  box.exec();
}

void SetMessageSinkForTesting(MessageSink sink) { Sink() = std::move(sink); }

}  // namespace fw
