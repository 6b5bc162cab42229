// The greyed pictures that disabled toolbar buttons and menu items show: each picture engraved
// in the desktop's button highlight and shadow colours.
#pragma once

#include <QColor>
#include <QImage>

namespace qm {

class TImageList;

// disabled gets one picture for each of images, one pixel wider and higher, in the same order.
void BuildDisabledImages(const TImageList& images, TImageList& disabled);

// One picture: where the source shows a colour other than white, the shadow colour at the
// origin over the highlight colour one pixel down and right; white and the rest transparent.
QImage EngravedImage(const QImage& source, const QColor& highlight, const QColor& shadow);

}  // namespace qm
