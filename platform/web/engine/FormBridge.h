// What a page's script calls to hand a form or a link over to C++ instead of sending it.
#pragma once

#include <functional>

#include <QObject>
#include <QVariantMap>

namespace qm {

class TFormBridge : public QObject {
  Q_OBJECT
public:
  explicit TFormBridge(QObject* parent = nullptr) : QObject(parent) {}

  // method, action, enctype, target, charset: strings; fields: a list of [name, value] pairs.
  Q_INVOKABLE void submit(const QVariantMap& form) {
    if (OnSubmit) OnSubmit(form);
  }

  // url: absolute; frame: the name of the frame that shows the answer, empty for the page.
  Q_INVOKABLE void follow(const QString& url, const QString& frame) {
    if (OnFollow) OnFollow(url, frame);
  }

  std::function<void(const QVariantMap& form)> OnSubmit;
  std::function<void(const QString& url, const QString& frame)> OnFollow;
};

}  // namespace qm
