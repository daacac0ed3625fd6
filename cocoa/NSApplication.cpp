// The application object of the platform: the standard About panel, filled from the bundle's
// metadata, and the help viewer, which here is the desktop's browser showing the bundle's help book.
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "Bundle.h"
#include "ClassTable.h"
#include "DebugChannel.h"

namespace cocoa {
namespace {

class ApplicationObject final : public Object {
 public:
  const ClassObject& isa() const override { return *NSApplicationClass(); }
  void OrderFrontStandardAboutPanel(const id& sender);
  void ShowHelp(const id& sender);
};

QDialog* MakeAboutPanel() {
  const bundle::Info info = bundle::ReadInfo();
  auto* panel = new QDialog;
  panel->setObjectName("AboutPanel");
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setWindowTitle(QString::fromStdString(info.name));
  auto* layout = new QVBoxLayout(panel);
  auto* name = new QLabel(QString::fromStdString(info.name));
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  name->setFont(bold);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QString::fromStdString(info.version)));
  version->setObjectName("AboutVersion");
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);
  if (!info.copyright.empty()) {
    auto* copyright = new QLabel(QString::fromStdString(info.copyright));
    copyright->setAlignment(Qt::AlignCenter);
    layout->addWidget(copyright);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::accept);
  layout->addWidget(buttons);
  return panel;
}

void ApplicationObject::OrderFrontStandardAboutPanel(const id&) {
  static QPointer<QDialog> panel;
  if (!panel) panel = MakeAboutPanel();
  panel->show();
  panel->raise();
  panel->activateWindow();
}

void ApplicationObject::ShowHelp(const id&) {
  const bundle::Info info = bundle::ReadInfo();
  const std::string book = bundle::ResourcePath(info.helpBookFolder + "/" + info.helpBookIndex);
  if (!QFileInfo(QString::fromStdString(book)).isFile()) {
    debug::Error("the help book " + book + " is missing from the bundle");
    return;
  }
  debug::Print(debug::Channel::Help, "opening " + book);
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(book))))
    debug::Error("no program could show the help book " + book);
}

id SharedApplication() {
  static const id shared = std::make_shared<ApplicationObject>();
  return shared;
}

}  // namespace

const Class& NSApplicationClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSApplication",
      std::vector<Method>{
          {"sharedApplication", &SharedApplication},
      },
      std::vector<Method>{
          {"orderFrontStandardAboutPanel:", &ApplicationObject::OrderFrontStandardAboutPanel},
          {"showHelp:", &ApplicationObject::ShowHelp},
      });
  return theClass;
}

}  // namespace cocoa
