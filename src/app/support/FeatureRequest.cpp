/*
 * Composes the feature-request message from fixed text and the contact page in ProductInfo.h, with
 * CR LF breaks.
 */
#include "app/support/FeatureRequest.h"

#include "app/support/ProductInfo.h"

namespace tarnwick::app {

QString featureRequestText() {
    return QStringLiteral(
               "Do you need remove features added?\r\n\r\nPlease contact Team Veldrane at ") +
           QString::fromLatin1(kContactPage);
}

}  // namespace tarnwick::app
