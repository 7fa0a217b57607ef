import QtQuick
import Holdem.Ui

// A line of guidance under a heading.
Text {
    color: "#8fb09c"
    font.pixelSize: 24 * TextScale.factor
    wrapMode: Text.WordWrap
    bottomPadding: 12
}
