#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// Folders of the suite.
//
// Install folder (ARCPANE_SUITE_DIR, none when unset):
//   frameworks/                      programs and libraries: tovi.exe (launcher),
//                                    tovilite.exe (compact launcher), nimbo.exe (cloud client)
//   frameworks/plugins/<group>/<name>/  plug-in folders
//   resources/                       shared resources (themes under res/themes/)
//   resources/mui/<lang>/            application translations <name>.qm
//   resources/addons/<plugin>/mui/<lang>/  a plug-in's shared language files
//   resources/settings/<name>.ini    system-scope settings
// Per-user home (ARCPANE_HOME, else $XDG_DATA_HOME/arcpane, else ~/.local/share/arcpane):
//   settings/<name>.ini, fpc/<group>/<id>, logs/<service>.jsonl, account/, and downloaded files
namespace vrx::dirs {

// The per-user home folder; not created here.
QString halvaneHome();

// A settings file: <home>/settings/<name> in user scope, <install>/resources/settings/<name>
// in system scope (the user file when no install folder is set).
QString settingsFile(const QString &name, QSettings::Scope scope = QSettings::UserScope);

// <install>/frameworks and <install>/resources, followed by "/" + sub when sub is not
// empty; empty when no install folder is set. The locator is accepted for the suite's
// signature; these folders do not depend on the calling module.
QString frameworks(const QString &sub, const void *locator);
QString resources(const QString &sub, const void *locator);

// The suite launcher and the compact launcher inside frameworks; empty without install folder.
QString launchExePath();
QString compactLaunchExePath();

// Folders holding the plug-in's per-language folders, in the order to try them:
// <module dir>/mui (the module found from locator, skipped when null or unknown), then
// <install>/resources/addons/<plugin>/mui (skipped without install folder).
QStringList pluginMuiPath(const QString &plugin, const void *locator);

// True when nothing may be downloaded into dir: anything outside the per-user home.
bool inBlackDownloadDir(const QString &dir);

} // namespace vrx::dirs
