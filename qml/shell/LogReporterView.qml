import QtQuick
import Holdem
import Holdem.Ui

// The on-screen log viewer: the newest diagnostic lines in a translucent box
// at the top of the screen. Taps go through to the screen below.
NodeItem {
    id: root

    required property LogReporter reporter
    node: reporter

    Rectangle {
        anchors.fill: parent
        color: "#c0000000"
        radius: 8
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        model: root.reporter.lines
        onCountChanged: positionViewAtEnd()
        delegate: Text {
            required property string modelData
            width: ListView.view ? ListView.view.width : 0
            text: modelData
            color: "#c8f7c5"
            font.family: "DejaVu Sans Mono"
            font.pixelSize: 13 * TextScale.factor
            elide: Text.ElideRight
        }
    }
}
