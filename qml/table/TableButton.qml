import QtQuick
import Holdem.Ui

// A dark pill button of the table's top bar.
Item {
    id: tb
    required property ButtonNode button
    property string glyph: ""
    property string label: ""
    property bool wide: false
    visible: button.shown
    // Wider and taller with large text.
    width: Math.max(wide ? 220 : 118, tbContent.implicitWidth + 28)
    height: Math.max(52, tbContent.implicitHeight + 12)
    Rectangle {
        anchors.fill: parent
        radius: 26
        color: tbArea.pressed ? "#2c3d35" : "#cc101a16"
        border.color: "#c9a45c"
        border.width: 1.5
        opacity: tb.button.interactable ? 1 : 0.5
        Row {
            id: tbContent
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tb.glyph
                color: "#f4e3b5"
                font.pixelSize: 24 * TextScale.factor
                font.bold: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tb.label
                color: "#f4e3b5"
                font.pixelSize: 18 * TextScale.factor
                font.bold: true
            }
        }
    }
    MouseArea {
        id: tbArea
        anchors.fill: parent
        enabled: tb.button.interactable
        Accessible.role: Accessible.Button
        Accessible.name: tb.label
        Accessible.onPressAction: if (tb.button.interactable) tb.button.click()
        onClicked: tb.button.click()
    }
}
