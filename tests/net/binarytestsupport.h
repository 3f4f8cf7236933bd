/*
 * Stands in for the SFI provider in tests: each answer is read from a public field, so a test can
 * assign other SFIs or turn on the external copy before calling the code under test.
 */
#pragma once

#include "net/udpsfiprovider.h"

#include <QString>
#include <QStringList>

// The SFIs of a junction box without external displays, changeable by a test.
struct FixedBinarySfis : UdpSfiProvider
{
    QString internal = QStringLiteral("KV9998");
    QString paired = QStringLiteral("XX9998");
    QString external = QStringLiteral("AB1234");
    QStringList connected = {QStringLiteral("KV9998")};
    bool copyOverExternal = false;

    QString internalLocalSfi() const override { return internal; }
    QString internalPairedSfi() const override { return paired; }
    QString externalLocalSfi() const override { return external; }
    // Ignores the fields and always returns an empty list, so no test can set externally connected
    // SFIs here.
    QStringList externallyConnectedSfis() const override { return {}; }
    QStringList connectedSfis() const override { return connected; }
    bool sendInternalOverExternal() const override { return copyOverExternal; }
};
