#pragma once
// File > Export Picture and `kestrova-cli render`: the drawing written as a PNG picture (the
// drawing area as the view paints it, each pixel enlarged to a square of the scale factor) or
// as an SVG drawing (the background, the grid, and the segments and ticks where the display
// rule puts them, cut to the picture, a few paths of many segments in the country colour; over
// the reflector glass the picture is part of it as the area shows it). Which one follows from
// the name's extension.

#include "base/result.h"
#include "render/displayoptions.h"

#include "framework/dc/rect.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class CSafeSave;

class CGunsightEditor;

struct CExportRequest {
    CDisplayOptions m_options;
    int m_nScale = 1;  // 1 to kMaxExportScale
};

inline constexpr int kMaxExportScale = 16;

// True for a name that ends in ".svg", in any case.
bool IsSvgName(const QString& strPath);

// The drawing area as the view paints it, enlarged nScale times with whole pixels.
QImage ExportImage(const CGunsightEditor& doc, const CRect& rcDraw, const CExportRequest& request,
                   const QImage& picture);
// The same drawing as an SVG document of the enlarged size.
QByteArray ExportSvg(const CGunsightEditor& doc, const CRect& rcDraw, const CExportRequest& request,
                     const QImage& picture);

// Writes the PNG or SVG that strPath's extension names, replacing the file in one step as a
// gunsight is saved (through links, a regular file only), through file, a save made for strPath
// with kGunsightSave; the save's failure when it fails (file.ErrorString() has the system's own
// words).
CResult<> WriteExport(CSafeSave& file, const QString& strPath, const CGunsightEditor& doc, const CRect& rcDraw,
                      const CExportRequest& request, const QImage& picture);
// The same through a save of its own.
CResult<> WriteExport(const QString& strPath, const CGunsightEditor& doc, const CRect& rcDraw,
                      const CExportRequest& request, const QImage& picture);
