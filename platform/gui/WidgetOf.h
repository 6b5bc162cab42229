// The widget an object of any event is, or null. Application-wide event filters see objects of
// the browser engine's core too, which is built without run-time type information: the
// sanitizer's type check cannot tell those from broken objects, so the filters ask here, where
// that check is off.
#pragma once

class QObject;
class QWidget;

namespace qm {

QWidget* WidgetOf(QObject* object);

}  // namespace qm
