pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The detail of one hand over the screen below: the header with the star,
// the export and the close button; then the players with their cards, the
// winners, and each street under a bar of its colour with its actions (the
// action's name in its colour, the amount) and the community cards it brought.
Item {
    id: root
    required property FullGameHistoryPanel panel
    property bool fourColour: false
    visible: panel.shown
    z: 10

    MouseArea { anchors.fill: parent; onClicked: {} } // nothing below takes a tap
    Rectangle { anchors.fill: parent; color: "#cc050a08" }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 980)
        height: parent.height - 40
        radius: 16
        color: "#14202b"
        border.color: "#c9a45c"

        Column {
            id: header
            x: 20
            y: 14
            width: card.width - 40 - actions.width
            spacing: 2
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: root.panel.txtHeader1.text
                color: "#f4e3b5"
                font.pixelSize: 24 * TextScale.factor
                font.bold: true
            }
            Text {
                width: parent.width
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: root.panel.txtHeader2.text
                color: "#9fb0bf"
                font.pixelSize: 16 * TextScale.factor
            }
            Text {
                width: parent.width
                visible: text.length > 0
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: root.panel.txtExportResult.text
                color: "#9be58f"
                font.pixelSize: 14 * TextScale.factor
            }
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 14
            spacing: 10
            ToggleView {
                model: root.panel.toggleStar
                text: qsTr("\u2605 Star")
                width: 190
            }
            ButtonView { model: root.panel.btnExport; width: 120 }
            ButtonView { model: root.panel.btnClose; width: 110 }
        }

        Flickable {
            id: flick
            anchors.top: header.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            clip: true
            contentWidth: width
            contentHeight: body.height
            // At the top whenever the model puts it there.
            readonly property real modelTop: root.panel.scrollView.verticalNormalizedPosition
            onModelTopChanged: if (modelTop === 1) contentY = 0
            Connections {
                target: root.panel
                function onHandShown() { flick.contentY = 0 }
            }

            Column {
                id: body
                width: flick.width
                spacing: 12

                SectionTitle { text: qsTr("Players"); colour: "#c9a45c" }
                Repeater {
                    model: root.panel.playerRows
                    delegate: Row {
                        id: playerRow
                        required property PlayerNameWithCardsRowObject row
                        spacing: 14
                        height: 52
                        Text {
                            width: 260
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: playerRow.row.txtPlayerName.text
                            color: "#f4f6f8"
                            font.pixelSize: 19 * TextScale.factor
                        }
                        Text {
                            width: 120
                            anchors.verticalCenter: parent.verticalCenter
                            text: playerRow.row.txtChips.text
                            color: "#9fb0bf"
                            font.pixelSize: 17 * TextScale.factor
                        }
                        CardRowView {
                            anchors.verticalCenter: parent.verticalCenter
                            cards: playerRow.row.transPlayerCardPanel
                            fourColour: root.fourColour
                        }
                    }
                }

                Column {
                    width: body.width
                    spacing: 6
                    visible: root.panel.transWinnerPlayers.shown
                    SectionTitle { text: qsTr("Winners"); colour: "#f2b53a" }
                    Repeater {
                        model: root.panel.winnerRows
                        delegate: Row {
                            id: winnerRow
                            required property PlayerWinnerRowObject row
                            spacing: 14
                            height: 52
                            Text {
                                width: 260
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: winnerRow.row.txtPlayerName.text
                                color: "#f4f6f8"
                                font.pixelSize: 19 * TextScale.factor
                                font.bold: true
                            }
                            Text {
                                width: 120
                                anchors.verticalCenter: parent.verticalCenter
                                text: winnerRow.row.txtWinningAmount.text
                                color: "#f2b53a"
                                font.pixelSize: 19 * TextScale.factor
                                font.bold: true
                            }
                            CardRowView {
                                anchors.verticalCenter: parent.verticalCenter
                                cards: winnerRow.row.transPlayerCardPanel
                                fourColour: root.fourColour
                            }
                        }
                    }
                }

                Repeater {
                    model: [root.panel.transPreFlop, root.panel.transFlop, root.panel.transTurn,
                        root.panel.transRiver, root.panel.transShowDown, root.panel.transOther]
                    delegate: Column {
                        id: street
                        required property HandStreetSection modelData
                        width: body.width
                        spacing: 4
                        visible: street.modelData.shown
                        Row {
                            spacing: 16
                            SectionTitle { text: street.modelData.title; colour: street.modelData.color; width: 220 }
                            CardRowView {
                                visible: street.modelData.board !== null
                                cards: street.modelData.board
                                cardHeight: 44
                                fourColour: root.fourColour
                            }
                        }
                        Repeater {
                            model: street.modelData.rows
                            delegate: Row {
                                id: action
                                required property HandEventRowObject row
                                spacing: 12
                                height: 40
                                Rectangle {
                                    width: 6
                                    height: parent.height
                                    radius: 3
                                    color: action.row.imgColorLine.color
                                }
                                Text {
                                    width: 250
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    text: action.row.txtPlayerName.text
                                    color: "#f4f6f8"
                                    font.pixelSize: 17 * TextScale.factor
                                }
                                Text {
                                    width: 150
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: action.row.txtPlayerAction.text
                                    color: action.row.txtPlayerAction.color.valid ? action.row.txtPlayerAction.color : "#d5dde3"
                                    font.pixelSize: 17 * TextScale.factor
                                    font.bold: true
                                }
                                Text {
                                    width: 110
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: action.row.txtBetAmount.text
                                    color: "#f4e3b5"
                                    font.pixelSize: 17 * TextScale.factor
                                }
                                CardRowView {
                                    anchors.verticalCenter: parent.verticalCenter
                                    cards: action.row.transCardPanel
                                    cardHeight: 36
                                    fourColour: root.fourColour
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A section's bar: its colour and its name.
    component SectionTitle: Rectangle {
        property alias text: label.text
        property color colour: "#c9a45c"
        width: body.width
        height: 34
        radius: 8
        color: Qt.rgba(colour.r, colour.g, colour.b, 0.28)
        border.color: colour
        Text {
            id: label
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            color: "#f4f6f8"
            font.pixelSize: 18 * TextScale.factor
            font.bold: true
        }
    }
}
