import QtQuick

// What a LazyView loads in tst_settings_view: a view with a setting it shows.
Item {
    property bool fourColour: false
    property string label: ""
}
