#include "render/counteddrawing.h"

#include "render/gunsightrenderer.h"

#include <vector>

// The segments and ticks are walked with the renderer's pen into the count alone, and the
// pixels some stroke covers are coloured afterwards, each once: that costs what drawing them
// straight into the picture costs, and leaves the count of the picture as it is drawn.
void CCountedDrawing::Draw(const CGunsightRenderer& renderer, QImage& picture, QPoint ptTopLeft, int nZoom,
                           COLORREF crLine)
{
    m_ptTopLeft = ptTopLeft;
    m_nOriginX = renderer.DisplayOrigin().x;
    m_nOriginY = renderer.DisplayOrigin().y;
    m_nZoom = nZoom;
    m_crLine = crLine;
    m_cover.Reset(picture);
    {
        CDC dc(picture, ptTopLeft);
        dc.SetCover(ECover::countOnly, &m_cover);
        renderer.DrawSegments(dc);
        renderer.DrawCircles(dc);
    }
    // The count lies in the picture's own layout, row padding and all.
    const quint32 nColor = 0xFF000000u | ToQColor(crLine).rgb();
    quint32* const pBits = reinterpret_cast<quint32*>(picture.bits());
    const std::uint32_t* const pCounts = m_cover.Data();
    const qsizetype nPixels = picture.sizeInBytes() / 4;
    for (qsizetype i = 0; i < nPixels; ++i)
        pBits[i] = pCounts[i] != 0 ? nColor : pBits[i];
}

bool CCountedDrawing::Follow(const CGunsight& gunsight, std::uint64_t nFrom, QImage& picture, const QImage& backdrop)
{
    // The count is kept for RGB32 pictures only; any other was drawn without one.
    if (picture.format() != QImage::Format_RGB32 || !m_cover.Fits(picture) || backdrop.size() != picture.size() ||
        backdrop.format() != picture.format())
        return false;
    // Every revision since the picture's must be a noted edit of segments.
    std::vector<const CGunsight::CLineEdit*> chain;
    if (!gunsight.LineEditsSince(nFrom, chain))
        return false;
    CDC dc(picture, m_ptTopLeft);
    dc.SelectObject(CPen(m_nZoom, m_crLine));
    for (const CGunsight::CLineEdit* pEdit : chain) {
        dc.SetCover(ECover::uncount, &m_cover, &backdrop);
        for (const CLine& line : pEdit->m_removed)
            line.Draw(dc, m_nOriginX, m_nOriginY, m_nZoom);
        dc.SetCover(ECover::count, &m_cover);
        for (const CLine& line : pEdit->m_added)
            line.Draw(dc, m_nOriginX, m_nOriginY, m_nZoom);
    }
    return true;
}
