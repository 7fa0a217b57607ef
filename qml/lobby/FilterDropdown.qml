import QtQuick
import QtQuick.Controls.Basic as C
import Holdem
import Holdem.Ui

// A lobby filter: a drop-down bound to a Dropdown node, drawn like the rest
// of the lobby (dark green rows, gold for the choice). Each option is shown
// as the lobby reads it ("No Limit" for "No_Limit"); the choice goes to the
// model by its index, so the searches send the option itself.
NodeItem {
    id: root
    required property DropdownNode model
    // The lobby, which says how an option reads.
    required property LobbyPanel lobby
    node: model

    // What a screen reader calls the choice.
    property string accessibleName: ""

    function optionRows(options: list<string>, chosen: int): var {
        const rows = []
        for (let i = 0; i < options.length; ++i)
            rows.push({ label: root.lobby.FilterOptionLabel(options[i]), chosen: i === chosen })
        return rows
    }

    implicitWidth: 180
    implicitHeight: 56

    C.ComboBox {
        id: combo
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        // Each option with how it reads and whether it is the choice.
        model: root.optionRows(root.model ? root.model.options : [], root.model ? root.model.value : -1)
        textRole: "label"
        currentIndex: root.model ? root.model.value : 0
        displayText: root.lobby.FilterOptionLabel(root.model ? root.model.captionText : "")
        font.pixelSize: 22 * TextScale.factor
        font.bold: true
        Accessible.name: root.accessibleName
        onActivated: index => {
            root.model.userSelect(index)
            currentIndex = Qt.binding(() => root.model ? root.model.value : 0)
        }

        contentItem: Text {
            leftPadding: 16
            rightPadding: combo.indicator.width + 8
            text: combo.displayText
            font: combo.font
            color: combo.enabled ? "#f4f6f8" : "#7d8f85"
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        indicator: Text {
            x: combo.width - width - 14
            anchors.verticalCenter: parent.verticalCenter
            text: combo.popup.visible ? "\u25B2" : "\u25BC"
            color: "#d4af37"
            font.pixelSize: 16 * TextScale.factor
        }
        background: Rectangle {
            radius: 12
            color: combo.pressed ? "#2a4a38" : "#1c3327"
            border.width: 2
            border.color: combo.popup.visible || combo.activeFocus ? "#d4af37" : "#3a5a47"
        }

        delegate: C.ItemDelegate {
            id: option
            required property int index
            required property var modelData
            objectName: "option" + index
            width: ListView.view ? ListView.view.width : 0
            height: 56
            highlighted: ListView.isCurrentItem
            contentItem: Text {
                objectName: "optionText"
                leftPadding: 10
                text: option.modelData.label
                font.pixelSize: 22 * TextScale.factor
                font.bold: option.modelData.chosen
                color: option.modelData.chosen ? "#f3d36b" : "#f4f6f8"
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: 8
                color: option.down ? "#8a6a1c" : option.highlighted ? "#2a4a38" : "transparent"
            }
        }

        popup: C.Popup {
            objectName: "filterPopup"
            y: combo.height + 6
            width: combo.width
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
            padding: 6
            contentItem: ListView {
                clip: true
                implicitHeight: Math.min(contentHeight, 6 * 56)
                model: combo.popup.visible ? combo.delegateModel : null
                currentIndex: combo.highlightedIndex
                C.ScrollIndicator.vertical: C.ScrollIndicator {}
            }
            background: Rectangle {
                radius: 14
                color: "#13241b"
                border.color: "#d4af37"
                border.width: 2
            }
        }
    }
}
