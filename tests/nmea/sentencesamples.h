/*
 * Holds one sample per factory registration: the talker, the factory key, the type written on the
 * wire and the body. Each sample builds its full checksummed line on demand. The tests use the
 * samples for round trips, for coverage against the creator tables and as the seed text for random
 * damage. Key and wire type differ only for DPT1 and DPT2, both registered keys that are written
 * as DPT.
 */
#pragma once

#include "nmea/crc8.h"

#include <QList>
#include <QString>

// One valid sentence of every registered sentence class, written the way the
// class itself writes it (so that parsing and rebuilding give the same text).
namespace NmeaSamples {

// talker and wireType together form the address written after '$'. key only chooses the class in
// the factory.
struct Sample
{
    QString talker;   // as given to the factory
    QString key;      // the factory key
    QString wireType; // the type written after the talker
    QString body;

    // The checksum covers the text between '$' and '*'. For talker HE, wire type HDT and body
    // "274.1,T", the line is "$HEHDT,274.1,T*", then the checksum of "HEHDT,274.1,T", then "\r\n".
    QString sentence() const
    {
        const QString covered = talker + wireType + ',' + body;
        return '$' + covered + '*' + CRC8::calculateChecksum(covered) + "\r\n";
    }
};

// A fresh list is built on each call. The mutation test pairs each index with an object of the
// same class, so order matters only within one call. Bodies keep the exact form their classes
// write, such as the trailing empty field of "0,98,", or round trips would differ. The IIVBW entry
// has an empty talker, so its whole address comes from the wire type.
inline QList<Sample> all()
{
    // Samples with this talker are the ones SentenceClassesTest compares with the proprietary
    // creator table.
    const QString p = QStringLiteral("PZRW");
    return {
        {"SD", "ACK", "ACK", "12"},
        {"SD", "DAT", "DAT", "1.0,2.0,3.0,4.5,5.5,6.5,7.0,8.0,9.0"},
        {"GP", "GGA", "GGA", "123519.0,4807.0,N,01131.0,E,1,08,0.9,545.4,M,46.9,M,,"},
        {"GP", "GLL", "GLL", "4916.4,N,12311.1,W,225444.0,A,A"},
        {"GP", "VTG", "VTG", "54.7,T,34.4,M,5.5,N,10.2,K,A"},
        {"HE", "HDT", "HDT", "274.1,T"},
        {"HE", "THS", "THS", "274.1,A"},
        {"VD", "VBW", "VBW", "12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,V"},
        {"SD", "ACN", "ACN", "101010.00,ZRW,3032,1,A,C"},
        {"SD", "DBT", "DBT", "12.3,f,3.8,M,2.0,F"},
        {"SD", "DPT", "DPT", "12.3,0.5,250"},
        {"SD", "ALF", "ALF", "1,1,0,124304.5,B,W,A,,3032,1,1,0,Depth shallow"},
        {"SD", "ALR", "ALR", "124304.5,3032,A,V,Shallow alarm"},
        {p, "SFICHK", "SFICHK", "SD1235,SD1234,Y"},
        {p, "SFITKN", "SFITKN", "SD0105,SD1235"},
        {p, "SFIACK", "SFIACK", "SD0105,XX9998,PAIR,P"},
        {p, "PAIR", "PAIR", "XX9998,SD0105,P"},
        {"SD", "HBT", "HBT", "30,A,9"},
        {"SD", "ALC", "ALC", "1,1,0,1,ZRW,3032,1,1"},
        {"SD", "ARC", "ARC", "124304.50,ZRW,3032,1,A"},
        {"GP", "ZDA", "ZDA", "201530.0,04,07,2023,-5,30"},
        {"SD", "DDC", "DDC", "N,20,N,C"},
        {"SD", "DBS", "DBS", "15.6,f,4.8,M,2.6,F"},
        {"SD", "DBK", "DBK", "6.6,f,2.0,M,1.1,F"},
        {p, "DPT", "DPT", "12.3,0.5,250.0,87,200,Fwd"},
        {p, "SLP", "SLP", "SD0105,1"},
        {p, "GCF", "GCF", "1"},
        {p, "CFGR", "CFGR", "1,150,TKA100,99999,1.1.0,,,,"},
        {p, "SCF", "SCF", "TKA100,192,168,1,10,1235,0105,4"},
        {p, "ERRORTABLE", "ERRORTABLE", "70,71,72,73,74,75,76,77,0,1,,3,0,0,0,0"},
        {p, "ERRORCODE", "ERRORCODE", "74,3"},
        {p, "VMPCGTER", "VMPCGTER", "1"},
        {p, "MACA", "MACA", "00:1A:2B:3C:4D:5E"},
        {"II", "XDR", "XDR", "D,1.85,M,Draft_Fwd,C,12.0,C,Temp"},
        {"GP", "RMC", "RMC", "225446.0,A,4916.5,N,12311.1,W,0.5,54.7,030313,20.3,E,A,S"},
        {"TI", "ROT", "ROT", "-3.5,A"},
        {p, "SFICHANGE", "SFICHANGE", "SD1235,XX9998"},
        {p, "DEVSTART", "DEVSTART", "XX9998"},
        {p, "REBOOT", "REBOOT", "SD0105,C"},
        {"VM", "VLW", "VLW", "7803.2,N,0.0,N,120.5,N,0.3,N"},
        {"GP", "GSA", "GSA", "A,3,4,5,,9,12,,,24,,,,,2.5,1.3,2.1"},
        {"GP", "GSV", "GSV", "3,1,11,3,3,111,0,4,15,270,0,6,1,10,0,13,6,292,0,1"},
        {"GP", "GST", "GST", "172814.0,0.1,0.2,0.3,45.0,0.4,0.5,0.6"},
        {p, "ICM", "ICM", "0,98,"},
        {"SD", "SRP", "SRP", "0,00:1A:2B:3C:4D:5E,192.168.1.10"},
        {"YX", "MTW", "MTW", "12.5,C"},
        {"VW", "VHW", "VHW", "274.1,T,270.0,M,12.3,N,22.8,K"},
        {"VD", "CUR", "CUR", "A,1,2,5.0,120.0,T,1.5,10.0,274.1,T,B"},
        {p, "RSTT", "RSTT", "0"},
        {p, "STL", "STL", "12.5,1234.5"},
        {p, "RSTO", "RSTO", "0"},
        {p, "VBWX", "VBWX", "12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,A,12.2,A"},
        {"", "IIVBW", "IIVBW", "12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,A"},
        {"GP", "DTM", "DTM", "W84,,0.0,N,0.0,E,0.0,W84"},
        {p, "PARA", "PARA", "TKA100"},
        {p, "VBWF", "VBWF", "12.3,0.1,A,12.4,0.2,A,0.3,A,0.4,A"},
        {p, "MTWF", "MTWF", "12.5,C"},
        {p, "DAT", "DAT", "1,5.5,80,5.4,79,12.5,0.5,-0.5,0.0"},
        {p, "SNF", "SNF", "1,123456,01,100,1000,1000,05,100,12"},
        {p, "CFG", "CFG", "1,0,3,2,05,1234"},
        {p, "TST", "TST", "1,2,012.5,00,1000"},
        {p, "SYC", "SYC", "2"},
        {"SD", "EPV", "EPV", "C,SD,1235,2,1"},
        {"SD", "NAK", "NAK", "SD,EPV,0105,3,x"},
        {p, "DPT1", "DPT", "8.1,0.5,100.0,60,50,Aft"},
        {p, "DPT2", "DPT", "9.4,0.0,100.0,55,200,Strb"},
    };
}

} // namespace NmeaSamples
