import { Globe, Settings2 } from 'lucide-react';
import type { ReactNode } from 'react';
import type { Novel, NovelIdList } from '../../../data/types';
import { CustomAttributesEditor, SagaAssignmentPanel } from '../../../sheets';
import type { CharacterMetadata, CharacterRecord } from '../../record/metadata';
import type { DraftActions } from '../useCharacterDraft';
import { NarrativeContextCard } from './NarrativeContextCard';
import { PortraitCard } from './PortraitCard';
import { ProfileCard } from './ProfileCard';
import { TraitsCard } from './TraitsCard';
import { WorldLinksCard, type WorldLists } from './WorldLinksCard';

interface OverviewTabProps extends WorldLists {
  record: CharacterRecord;
  metadata: CharacterMetadata;
  sagaList: NovelIdList;
  actions: DraftActions;
  allNovels: readonly Pick<Novel, 'id' | 'title'>[];
  sheetNovels: readonly Pick<Novel, 'id' | 'title'>[];
  analysisCard: ReactNode;
}

export function OverviewTab({
  record,
  metadata,
  sagaList,
  actions,
  allNovels,
  sheetNovels,
  analysisCard,
  ...world
}: OverviewTabProps) {
  return (
    <div className="grid grid-cols-12 gap-8">
      <div className="col-span-12 flex flex-col gap-8 lg:col-span-4">
        <PortraitCard
          image={record.image}
          name={record.name}
          novelId={record.novel_id}
          recordId={record.id}
          visuals={metadata.visuals}
          actions={actions}
        />
        <ProfileCard vitals={metadata.vitals} actions={actions} />
        <SagaAssignmentPanel
          title="Aparición en Saga"
          icon={Globe}
          homeMarker="Original"
          novels={allNovels}
          homeNovelId={record.novel_id}
          sagaList={sagaList}
          onHomeNovelChange={(novelId) => actions.setRecord({ novel_id: novelId })}
          onSagaListChange={actions.setSagaList}
        />
      </div>
      <div className="col-span-12 flex flex-col gap-8 lg:col-span-8">
        <div className="grid grid-cols-1 gap-8 xl:grid-cols-2">
          <WorldLinksCard vitals={metadata.vitals} actions={actions} {...world} />
          <NarrativeContextCard novelId={record.novel_id} role={record.role} novels={sheetNovels} actions={actions} />
        </div>
        <CustomAttributesEditor
          title="Atributos Personalizados"
          icon={Settings2}
          addLabel="Añadir Campo"
          namePlaceholder="Nombre del Atributo..."
          valuePlaceholder="Valor (ej: Religión, Secreto, Nivel...)"
          emptyText="No hay atributos personalizados definidos."
          attributes={metadata.customAttributes ?? []}
          onChange={(attributes) => actions.setMetadata('customAttributes', attributes)}
        />
        {analysisCard}
        <TraitsCard traits={metadata.traits} tags={metadata.tags} actions={actions} />
      </div>
    </div>
  );
}
