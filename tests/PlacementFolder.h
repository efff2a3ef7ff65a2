/*
 * Test fixture that redirects window placements to its own temporary folder for its lifetime and
 * restores the folder it found when destroyed.
 */
#pragma once

#include "TempDir.h"
#include "store/FormPlacement.h"
#include "store/TFormInfo.h"

#include <QFile>
#include <QString>

// Window placements go to a folder of the test's own while it runs.
struct PlacementFolder {
    // Dir is declared first, so it exists before the constructor body hands its path over.
    PlacementFolder() : Previous(PlacementDirectory()) {
        SetPlacementDirectory(Dir.Path());
        TFormInfo::ResetWriteFailureNotice();
    }
    ~PlacementFolder() { SetPlacementDirectory(Previous); }
    PlacementFolder(const PlacementFolder&) = delete;
    PlacementFolder& operator=(const PlacementFolder&) = delete;
    QString Ini() const { return Dir.File(QStringLiteral("FormSave.ini")); }
    QString Text() const {
        QFile file(Ini());
        // A missing or unreadable file reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    TempDir Dir;
    QString Previous;
};
