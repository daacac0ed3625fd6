#pragma once
// What is on the session bus, asked of the bus itself with a short timeout, so that a bus that
// does not answer cannot hold the program up.
#include <QString>

namespace cocoa::desktop {

bool SessionBusConnected();
// A program has taken the name now.
bool SessionBusHasOwner(const QString& name);
// The bus would start a program for the name when called.
bool SessionBusCanActivate(const QString& name);

}  // namespace cocoa::desktop
