#pragma once

namespace minasera::ui {

// The names the user's settings are filed under (QSettings, user scope),
// which make the file $XDG_CONFIG_HOME/minasera/minasera.conf.
inline constexpr char kSettingsOrganisation[] = "minasera";
inline constexpr char kSettingsApplication[] = "minasera";

}  // namespace minasera::ui
