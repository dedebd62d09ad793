// Colour measures for the tests of the window's looks: WCAG contrast, the
// colour-vision deficiencies simulated (Machado, Oliveira and Fernandes 2009,
// severity 1.0, on linear RGB) and the CIEDE2000 colour difference.
#pragma once

#include <QColor>

namespace tarnok::test {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

double contrast(const QColor& a, const QColor& b);
QColor simulate(const QColor& c, Vision vision);
double deltaE2000(const QColor& a, const QColor& b);

} // namespace tarnok::test
