#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One configured AI function: its keys and their texts ("" for a missing or non-text value).
using AiFunc = QMap<QString, QString>;
using AiFuncList = QList<AiFunc>;

// The AI-function configuration text kept in the plug-in settings; "" when none. Characters
// beyond the Basic Multilingual Plane are kept as JSON escapes.
QString readAiFuncConfig();
void storeAiFuncConfig(const QString &text);

// The functions of the tab bar's AI button: maps of "funcName", "url" and "iconName".
AiFuncList getAiSplitFuncList();
// The functions configured under key ("toviFunc", "ledraFunc", "slidraFunc", "pdfFunc"):
// maps of "funcName" and "funcKey".
AiFuncList getComponentAiFuncList(const QString &key);
