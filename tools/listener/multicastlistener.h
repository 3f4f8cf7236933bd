#pragma once

#include "loopbackendpoint.h"
#include "net/udpsfiprovider.h"

#include <QList>
#include <QMap>
#include <QNetworkInterface>
#include <QObject>
#include <QString>

#include <cstdio>

class BinaryInputBuffer;
class QTimer;
class QUdpSocket;

// Listens on the loopback device to the unit's multicast groups: prints
// every sentence of the NMEA groups as it arrives, and once a second a
// summary of the echogram images reassembled on the binary group. It only
// receives; nothing is ever sent, not even the acknowledgements an image
// may ask for.
class MulticastListener : public QObject
{
    Q_OBJECT
public:
    MulticastListener(const QNetworkInterface& loopback, std::FILE* out, QObject* parent = nullptr);
    ~MulticastListener() override;

    // Only sentences of these formatters ("DPT", "ALF") or proprietary
    // addresses ("PZRWDPT") are printed; none given: all.
    void setSentenceFilter(const QStringList& formatters);
    // Every line starts with the time of day it was printed ("hh:mm:ss.zzz").
    // Joins the sentence groups on another device of this network namespace
    // (the ship's side of a test network); the listener still only receives.
    void setSentenceDevice(const QNetworkInterface& device) { m_sentenceDevice = device; }
    void setTimestamps(bool on) { m_timestamps = on; }

    // Joins an NMEA group under a label printed before each of its sentences;
    // a second label for a group already joined is added to its label.
    bool listenToSentences(const QString& label, const LoopbackEndpoint& group, QString* error);
    // Joins the binary group and starts the summary once a second.
    bool listenToImages(const LoopbackEndpoint& group, QString* error);

    // The printed line of one sentence: its label, the datagram's source SFI
    // and the sentence, made printable.
    static QString sentenceLine(const QString& label, const QString& sourceSfi, const QString& sentence);
    // The formatter of a sentence: "$SDDPT,..." -> "DPT".
    static QString formatter(const QString& sentence);
    // "<n> images, <m> datagrams" and the count of each image type, by name.
    static QString summaryLine(int images, int datagrams, const QMap<QString, int>& types);
    // The type of an image from its info text ("DataType=Ech,..." -> "Ech").
    static QString imageType(const QString& info);

private:
    // Images are taken from whoever sends them: the listener watches, it trusts nothing.
    struct AnySender : UdpSfiProvider {
        QStringList seen;
        QString internalLocalSfi() const override { return QString(); }
        QString internalPairedSfi() const override { return QString(); }
        QString externalLocalSfi() const override { return QString(); }
        QStringList externallyConnectedSfis() const override { return {}; }
        QStringList connectedSfis() const override { return seen; }
    };

    QUdpSocket* joinedSocket(const LoopbackEndpoint& group, const QNetworkInterface& device, QString* error);
    void readSentences(QUdpSocket* socket);
    void readImages();
    void imageReceived(const QString& info);
    void printSummary();
    void print(const QString& line);

    bool mayHoldShownSentence(const QByteArray& data) const;
    bool isShown(const QString& sentence) const;

    QNetworkInterface m_loopback;
    // Where the sentence groups are joined; the loopback device unless set.
    QNetworkInterface m_sentenceDevice;
    QStringList m_formatters;
    QList<QByteArray> m_formatterBytes;
    bool m_timestamps = false;
    std::FILE* m_out;
    QList<QUdpSocket*> m_sentenceSockets;
    QMap<QUdpSocket*, QString> m_labels;
    QMap<QUdpSocket*, LoopbackEndpoint> m_groups;
    QUdpSocket* m_imageSocket = nullptr;
    BinaryInputBuffer* m_images = nullptr;
    AnySender m_senders;
    QTimer* m_summaryTimer;
    int m_imageCount = 0;
    int m_datagramCount = 0;
    QMap<QString, int> m_typeCounts;
};
