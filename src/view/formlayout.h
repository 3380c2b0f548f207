#pragma once
// The drawing area of the editor's form, measured without making the form: the frame control of
// template IDD_KESTROVA_FORM laid out with the dialog font, exactly as the view's form places it.
// Needs the program's resources installed and a QGuiApplication for the font.

#include "framework/dc/rect.h"

#include <QImage>

// In the form's client pixels; empty when the template or its frame control is missing.
CRect FormDrawRect();
// The same in the template's own font (CDialogUnits::TemplateFontBaseUnits) rather than the
// system's: the same size on every system, for pictures that must not depend on the fonts
// installed. 147 x 154 pixels.
CRect FormDrawRectInTemplateFont();
// The reflector-glass picture, bitmap 139; null when it is missing.
QImage LoadWarbirdsPicture();
