#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

// The vessel pictures of the setup pages. A file the installation puts in
// the program's "images" folder is shown as it is; without one, the picture
// of a known vessel type is drawn here. An unknown type has no picture.
class VesselPicture
{
public:
    // File name endings of the three views.
    static const char* const PlanView;
    static const char* const SideView;
    static const char* const TransducerPlanView;

    // Program folder + "/images/vessel_" + vessel + view, native separators.
    static QString filePath(const QString& vessel, const QString& view);
    static QPixmap load(const QString& vessel, const QString& view);
    // Shows the picture in the label, or leaves the label empty.
    static void showIn(QLabel* label, const QString& vessel, const QString& view);
    // The picture drawn for the vessel type; null for an unknown type.
    static QPixmap draw(const QString& vessel, const QString& view);
};
