#pragma once

#include <QVector>

// An alternative candidate for a free track: where it came from, its index
// and the history it would bring along, ranked by the history's sum.
struct CandIndSum
{
    int sourceTrack = 0;
    int candidateIndex = 0;
    QVector<int> history;
    int sum = 0;
};
