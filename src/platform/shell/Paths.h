#pragma once

#include <QString>

namespace shell {

// The path of `name` inside `folder`, found without regard to case ("RPTS" finds "Rpts");
// folder + name as given when nothing matches.
QString resolveCaseInsensitive(const QString& folder, const QString& name);

}  // namespace shell
