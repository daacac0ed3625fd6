#include "Label.h"
#include "QtText.h"

#include <QLabel>

namespace fw {

QWidget* Label::CreateWidget(QWidget* parent) {
  label_ = new QLabel(parent);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on a label is a click on the window
  return label_;
}

void Label::SetText(const String& text) {
  text_ = text;
  if (label_) label_->setText(ToQString(text));
}

bool Label::ApplyProperty(const Property& p) {
  if (RectControl::ApplyProperty(p)) return true;
  if (!label_) return false;
  if (p.name == "Text") {
    SetText(AsString(p));
  } else if (p.name == "TextColor") {
    const Color c = AsColor(p);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue, c.alpha));
    label_->setPalette(palette);
  } else if (p.name == "TextAlign") {
    const auto align = AsInteger(p);
    label_->setAlignment((align == 2 ? Qt::AlignHCenter : align == 3 ? Qt::AlignRight : Qt::AlignLeft) |
                         Qt::AlignVCenter);
  } else if (p.name == "Multiline") {
    label_->setWordWrap(AsBool(p));
  } else if (p.name == "Selectable") {
    label_->setTextInteractionFlags(AsBool(p) ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  } else if (p.name == "Transparent") {
    label_->setAutoFillBackground(!AsBool(p));
  } else {
    return false;
  }
  return true;
}

}  // namespace fw
