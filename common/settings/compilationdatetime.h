#pragma once

#include <QString>

// The build's date and time, from the compiler's date and time of this file.
class CompilationDateTime
{
public:
    // "yyMMddHHmmss", e.g. "230530134314".
    static QString timeStamp();
    // "yyMMdd".
    static QString date();

    // The same from the compiler's texts ("May 30 2023", "13:43:14"); empty
    // when they do not read as a date.
    static QString timeStampFrom(const QString& compilerDate, const QString& compilerTime);
    static QString dateFrom(const QString& compilerDate);
};
