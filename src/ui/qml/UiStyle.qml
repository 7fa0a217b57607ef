pragma Singleton
import QtQuick
import Holdem.Ui

// The toolkit's default look: dark table tones, a warm accent, large type and
// thumb-sized targets. Screens restyle views by setting their properties.
QtObject {
    readonly property color background: "#14202b"
    readonly property color surface: "#1f2f3d"
    readonly property color surfaceRaised: "#2a3e50"
    readonly property color outline: "#3d566b"
    readonly property color text: "#f4f6f8"
    readonly property color textMuted: "#9fb0bf"
    readonly property color accent: "#f2b53a"
    readonly property color accentPressed: "#d29a26"
    readonly property color accentText: "#1d1606"
    readonly property color disabled: "#4a5a68"
    readonly property color disabledText: "#8d9aa5"
    readonly property color positive: "#3fb46a"

    readonly property real radius: 14
    readonly property real touchTarget: 56   // at least a thumb, in layout units
    readonly property real spacing: 12
    // Text sizes follow the player's text-size setting (TextScale).
    readonly property real textScale: TextScale.factor
    readonly property int fontSize: Math.round(22 * textScale)
    readonly property int smallFontSize: Math.round(18 * textScale)
    readonly property int pressMs: 90
}
