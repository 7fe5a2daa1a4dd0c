#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ShareTemplate {

// Replaces each "%name%" of the template whose name is listed, in one pass: an inserted
// value is never scanned again. Values are inserted as given.
QString fill(const QString& tpl, const QList<QPair<QString, QString>>& values);

} // namespace ShareTemplate
