/*
 * Checks setup set names against one fixed pattern and builds set folder paths only from names
 * that pass it.
 */
#include "setupsetname.h"

#include <QDebug>
#include <QRegularExpression>

const QString SetupSetName::Idle = QStringLiteral("_");

bool SetupSetName::isValid(const QString& name)
{
    // Anchored at both ends: "A1" passes; "a", "a_b" and "../x" fail.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9]{2,20}$"));
    return form.match(name).hasMatch();
}

bool SetupSetName::accepted(const QString& field, const QString& name)
{
    if (name == Idle || isValid(name))
        return true;
    qDebug().noquote() << "Refused text for " + field + ": " + name;
    return false;
}

QString SetupSetName::folderFor(const QString& setupsFolder, const QString& name)
{
    if (!isValid(name))
        return QString();
    QString folder = setupsFolder;
    // "/m/sets" and "/m/sets/" both give "/m/sets/A1/" for "A1".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name + QLatin1Char('/');
}
