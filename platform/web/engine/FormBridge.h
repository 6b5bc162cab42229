// What a page's script calls to hand a form over to C++ instead of sending it.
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

  std::function<void(const QVariantMap& form)> OnSubmit;
};

}  // namespace qm
