#pragma once
// The metrics that give the flat tool bar its shape: the room for the grip at the leading edge,
// the borders around the buttons and the width of a separator. Set on the bar and its
// separators only; the buttons keep the application's style.

#include <QProxyStyle>

class CToolBarExStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Borders of the bar: 6 pixels before the first button along the bar (the grip sits in
    // them), 3 across it. The grip needs 4 more pixels across a horizontal bar's leading edge
    // and 6 more down a vertical one.
    static constexpr int kLeadingBorder = 6;
    static constexpr int kSideBorder = 3;
    static constexpr int kGripRoomHorz = 4;
    static constexpr int kGripRoomVert = 6;
    static constexpr int kSeparatorWidth = 8;

    CToolBarExStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* pOption = nullptr,
                    const QWidget* pWidget = nullptr) const override;
    // A floating bar is dragged by its caption: that is its handle.
    QRect subElementRect(SubElement element, const QStyleOption* pOption, const QWidget* pWidget) const override;
};
