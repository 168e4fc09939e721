#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

struct CorvelConfig;

// Reading the membership items of the operations configuration. A missing key, or a value of
// another kind, reads as an empty object or an empty string.
namespace corveljson {

// The object at the end of a path of keys, each step an object.
QJsonObject objectAt(const QJsonObject &root, const QStringList &path);
// The string under the last key of the path.
QString stringAt(const QJsonObject &root, const QStringList &path);

// A non-empty object of pay parameters ("csource", "payconfig", "position", "component",
// "sku_key") makes the record open the pay panel; an empty one leaves it as it was.
void readPayParams(const QJsonObject &pay, CorvelConfig &config);
// The badge's actions: "mode" "goto_pay" with "pay_params", or "goto_h5" with "url".
void readBadgeAction(const QJsonObject &object, CorvelConfig &config);
// The panel's actions: the word under modeKey, "paypanel" with the object "paypanel", or
// "link" with the string "link" (case-sensitive).
void readPanelAction(const QJsonObject &action, const QString &modeKey, CorvelConfig &config);

} // namespace corveljson
