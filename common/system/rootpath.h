#pragma once

#include <QString>

// Every fixed path of the board (/opt, /media, /sys, /dev, /etc, /var/www) is
// resolved under one root prefix taken from ES_ROOT, so that tests and demo
// runs work in a private tree and never touch the machine's own files.
class RootPath
{
public:
    // The prefix in force: ES_ROOT without a trailing slash, or empty.
    static QString root();
    // The board path under the prefix: resolve("/opt/x") is ES_ROOT + "/opt/x".
    static QString resolve(const QString& boardPath);
};
